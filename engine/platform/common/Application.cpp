/*
 * Keeps the state shared by the whole process: the current application, the surface attributes and
 * the storage directory.
 */
#include "engine/platform/common/Application.h"

namespace engine {
namespace {

Application* currentApplication = nullptr;

// Created on first use, so it is ready even during static initialisation.
GLContextAttrs& contextAttrs()
{
    static GLContextAttrs attrs;
    return attrs;
}

std::string& storageDirectory()
{
    static std::string path;
    return path;
}

} // namespace

Application* Application::getInstance()
{
    return currentApplication;
}

Application::Application()
{
    currentApplication = this;
}

Application::~Application()
{
    // Destroying an older application must not clear a newer one.
    if (currentApplication == this)
        currentApplication = nullptr;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs)
{
    contextAttrs() = attrs;
}

const GLContextAttrs& Application::getGLContextAttrs()
{
    return contextAttrs();
}

void Application::setStorageDirectory(const std::string& path)
{
    storageDirectory() = path;
}

const std::string& Application::getStorageDirectory()
{
    return storageDirectory();
}

} // namespace engine
