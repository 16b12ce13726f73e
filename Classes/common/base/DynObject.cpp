#include "Classes/common/base/DynObject.h"

#include "engine/runtime/RuntimeState.h"

#include <map>
#include <utility>

namespace {

// Created on first use: registrations run during static initialisation, in no fixed order.
std::map<std::string, DynClassInfo*>& registry()
{
    static std::map<std::string, DynClassInfo*> classes;
    // A class a runtime registers (a test) goes with it.
    static const engine::RuntimeState classesState(classes);
    return classes;
}

} // namespace

DynClassInfo::DynClassInfo(std::string name, Factory make) : className(std::move(name)), factory(std::move(make))
{
    DynObject::Register(this);
}

void DynObject::Register(DynClassInfo* classInfo)
{
    if (classInfo)
        registry().emplace(classInfo->className, classInfo);
}

void DynObject::Unregister(const std::string& className)
{
    registry().erase(className);
}

std::vector<std::string> DynObject::registeredClassNames()
{
    std::vector<std::string> names;
    for (const auto& entry : registry())
        names.push_back(entry.first);
    return names;
}

DynObject* DynObject::createDynObject(const std::string& className)
{
    auto found = registry().find(className);
    if (found == registry().end() || !found->second->factory)
        return nullptr;
    return found->second->factory();
}
