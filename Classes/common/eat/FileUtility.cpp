/*
 * Hands the storage path and folder creation on to the platform and engine, keeping no state
 * itself.
 */
#include "Classes/common/eat/FileUtility.h"

#include "Classes/common/systemfunction/SystemFunction.h"
#include "engine/io/FileUtils.h"

std::string FileUtility::getStoragePath()
{
    return SystemFunction().getSDCardPath();
}

bool FileUtility::createDirectory(const std::string& path)
{
    return engine::FileUtils::getInstance()->createDirectory(path);
}
