/*
 * Registers classes by name while the globals are initialised, then has DynObject create them from
 * those names. The entries cover a working class, one whose init fails, a repeated name and a name
 * without a factory. Success yields an object under deferred release; each kind of failure yields
 * null.
 */
#include "Classes/common/base/DynObject.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

namespace {

class RegisteredLayer : public engine::Layer, public DynObject {
    DYN_DECLARE_CLASS(RegisteredLayer)
};
DYN_IMPLEMENT_CLASS(RegisteredLayer)

class FailingLayer : public engine::Layer, public DynObject {
    DYN_DECLARE_CLASS(FailingLayer)
public:
    bool init() override { return false; }
};
DYN_IMPLEMENT_CLASS(FailingLayer)

class PlainObject : public engine::Ref, public DynObject {
public:
    bool init() { return true; }
};

int secondFactoryCalls = 0;
// Globals of one file are initialised from top to bottom, so this entry comes after the real
// RegisteredLayer and is the later one of the two. The counter shows whether its factory was ever
// called.
DynClassInfo sameNameAgain("RegisteredLayer", [] {
    ++secondFactoryCalls;
    return static_cast<DynObject*>(nullptr);
});
DynClassInfo withoutFactory("NoFactory", nullptr);

} // namespace

TEST(DynObject, CreatesARegisteredClassByNameUnderDeferredRelease)
{
    DynObject* object = DynObject::createDynObject("RegisteredLayer");
    auto* layer = dynamic_cast<RegisteredLayer*>(object);
    ASSERT_NE(layer, nullptr);
    // Compares addresses: the object must report the class's own static entry, not another with
    // the same name.
    EXPECT_EQ(layer->getClassInfo(), &RegisteredLayer::_classInfo);
    EXPECT_EQ(layer->getClassInfo()->className, "RegisteredLayer");
    // The pool holds the new object, so the caller need not release it; after the drain below,
    // layer must no longer be used.
    EXPECT_TRUE(engine::AutoreleasePool::instance().contains(layer));
    // The first registration of a name stays; a later one is not consulted.
    EXPECT_EQ(secondFactoryCalls, 0);
    // A caller expecting another class sees no object.
    EXPECT_EQ(dynamic_cast<PlainObject*>(object), nullptr);
    engine::AutoreleasePool::instance().drain();
}

TEST(DynObject, UnknownNamesMissingFactoriesAndFailedInitGiveNull)
{
    EXPECT_EQ(DynObject::createDynObject("NoSuchLayer"), nullptr);
    EXPECT_EQ(DynObject::createDynObject("NoFactory"), nullptr);
    EXPECT_EQ(DynObject::createDynObject("FailingLayer"), nullptr);
    EXPECT_EQ(DynObject::createDynObject(""), nullptr);
    DynObject::Register(nullptr); // ignored
}
