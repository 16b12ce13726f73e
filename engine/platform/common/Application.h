#pragma once

#include <string>

namespace engine {

// What the drawing surface should have; the hosts read it before they create the surface.
struct GLContextAttrs {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
    int multisamplingCount = 0;
};

// The game's application object derives from this. A host creates it, calls initGLContextAttrs
// before the surface exists, sets the view on the director, then calls applicationDidFinishLaunching
// once and the background / foreground hooks as the device comes and goes. There is one at a time.
class Application {
public:
    // The application constructed last and not yet destroyed, or null.
    static Application* getInstance();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Chooses the surface attributes, typically through setGLContextAttrs.
    virtual void initGLContextAttrs() {}
    // Builds the first scene; false means the application could not start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    // The device frame has a new size (the browser's page changed shape): the design area grows to
    // it again, as at launch, and what is on screen is laid out for it.
    virtual void applicationFrameSizeChanged() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();

    // Where pictures meant for the player (album, shares) are written; the host sets it.
    static void setStorageDirectory(const std::string& path);
    static const std::string& getStorageDirectory();
};

} // namespace engine
