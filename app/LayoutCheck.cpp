#include "app/LayoutCheck.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/layout/LayoutReader.h"

#include <filesystem>
#include <ostream>

int LayoutCheck::run(const std::vector<std::string>& files, const std::string& resourceDirectory, std::ostream& out)
{
    engine::FileUtils* fileUtils = engine::FileUtils::getInstance();
    fileUtils->setResourceRoot(resourceDirectory);
    // The game's search paths: the layout tool's export folder, then the shared pictures.
    fileUtils->setSearchPaths({"studio/", "ios/"});

    size_t faulty = 0;
    for (const std::string& file : files) {
        // Named on the command line, so relative to the current folder.
        std::error_code error;
        std::filesystem::path path = std::filesystem::absolute(file, error);
        std::vector<std::string> problems = engine::LayoutReader::check(error ? file : path.string());
        // No frame loop runs here to release what the loading left for deferred release.
        engine::AutoreleasePool::instance().drain();
        for (const std::string& problem : problems)
            out << problem << "\n";
        if (problems.empty())
            out << file << ": ok\n";
        else
            ++faulty;
    }
    out << files.size() << (files.size() == 1 ? " file" : " files") << " checked, " << faulty << " with problems\n";
    return faulty == 0 ? 0 : 1;
}
