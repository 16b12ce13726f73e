#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <string>
#include <vector>

class DynObject;

// What the registry knows of one class: its name and how to make an instance.
struct DynClassInfo {
    using Factory = std::function<DynObject*()>;

    // Enters itself into the registry; meant for static members, so registration happens before main().
    DynClassInfo(std::string className, Factory factory);

    std::string className;
    Factory factory;
};

// Mix-in for classes that can be created from their class name (screens and components).
class DynObject {
public:
    virtual ~DynObject() = default;

    // The class's own record; classes that are not registered have none.
    virtual const DynClassInfo* getClassInfo() const { return nullptr; }

    // Adds a record to the registry; a name already present keeps its first record.
    static void Register(DynClassInfo* classInfo);
    // Drops the record of `className`; for records made at run time (a test's stand-in screen),
    // which must leave the registry before they are destroyed.
    static void Unregister(const std::string& className);
    // Every registered name, in alphabetical order.
    static std::vector<std::string> registeredClassNames();
    // A new instance under deferred release, or null for an unknown name or a failed init.
    [[nodiscard]] static DynObject* createDynObject(const std::string& className);
};

// In the class body: the static record, the factory and the virtual accessor.
#define DYN_DECLARE_CLASS(ClassName)                                                                                   \
public:                                                                                                                \
    static DynClassInfo _classInfo;                                                                                    \
    [[nodiscard]] static DynObject* createObject();                                                                    \
    const DynClassInfo* getClassInfo() const override                                                                  \
    {                                                                                                                  \
        return &_classInfo;                                                                                            \
    }

// In one source file: defines the record (registering the class) and the factory.
#define DYN_IMPLEMENT_CLASS(ClassName)                                                                                 \
    DynClassInfo ClassName::_classInfo(#ClassName, &ClassName::createObject);                                          \
    DynObject* ClassName::createObject()                                                                               \
    {                                                                                                                  \
        return engine::createAutoreleased<ClassName>();                                                                \
    }
