/*
 * Forwards storage-path and folder requests to the platform layer and the engine's file utilities,
 * keeping no state.
 */
#include "FileUtility.h"

#include "FileUtils.h"
#include "SystemFunction.h"

std::string FileUtility::getStoragePath()
{
    return SystemFunction().getSDCardPath();
}

bool FileUtility::createDirectory(const std::string& path)
{
    return engine::FileUtils::getInstance()->createDirectory(path);
}
