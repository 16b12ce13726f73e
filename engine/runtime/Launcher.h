#pragma once

#include <string>

namespace engine {

// Hands the player over to the platform's own programs: a web page or one of the game's own files (a
// page shipped with it) in the browser, a folder in the file manager, a mail with a picture in the
// mail composer. Each platform supplies one (engine/platform/*/); the runtime keeps it and the game
// reaches it through the runtime. What a request names is always passed on as data, never as a
// command line. Main thread only.
class Launcher {
public:
    struct Request {
        enum class Kind { WebPage, File, Folder, Mail };
        Kind kind = Kind::WebPage;
        // The address, the file or the folder; for a mail, the picture attached.
        std::string target;
        // A mail's subject and text.
        std::string subject;
        std::string body;

        static Request webPage(const std::string& address) { return {Kind::WebPage, address, {}, {}}; }
        static Request file(const std::string& path) { return {Kind::File, path, {}, {}}; }
        static Request folder(const std::string& path) { return {Kind::Folder, path, {}, {}}; }
        static Request mail(const std::string& subject, const std::string& body, const std::string& picture)
        {
            return {Kind::Mail, picture, subject, body};
        }
        bool operator==(const Request&) const = default;
        // "web page https://...", "mail 'subject' with /path" and the like, for the log.
        std::string describe() const;
    };

    // The current runtime's, for the game's framework (Runtime.h).
    static Launcher* getInstance();

    Launcher() = default;
    virtual ~Launcher() = default;
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    // True when the platform took the request on (whether the program then shows it is the
    // platform's); false, logged, when it cannot.
    virtual bool open(const Request& request) = 0;
};

} // namespace engine
