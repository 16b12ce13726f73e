#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

struct TestSceneEntry {
    std::string name;
    std::string description;
    // A new scene holding the test screen, under deferred release.
    std::function<engine::Scene*()> create;
    // What --demo plays on this scene.
    std::string demoScript;
};

// The built-in test scenes `velluto --scene NAME` can run. Add new ones in the constructor.
class TestSceneRegistry {
public:
    static const TestSceneRegistry& instance();

    const TestSceneEntry* find(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    TestSceneRegistry();
    void add(TestSceneEntry entry);

    std::vector<TestSceneEntry> _entries;
};
