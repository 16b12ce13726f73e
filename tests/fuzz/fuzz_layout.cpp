// libFuzzer target: the layout loader, the checker, the layout pass and the timeline.

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdint>

namespace {

engine::Scene* setUp()
{
    // The fixtures' pictures, sounds and particle files, so inputs can name files that exist.
    engine::FileUtils::getInstance()->setResourceRoot(VELLUTO_FIXTURES_DIR "/layouts");
    return fuzz::quietStage();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The set-up runs for the first input alone; later inputs share the scene, so each must take
    // its nodes out again.
    static engine::Scene* scene = setUp();
    const std::string path = fuzz::writeInput(data, size, ".csb");
    engine::Director* director = engine::Director::getInstance();

    (void)engine::LayoutReader::check(path);
    engine::LayoutReader::Loaded layout = engine::LayoutReader::load(path);
    engine::RefPtr<engine::Node> root = layout.root;
    // A refused input still runs one frame before it ends.
    if (!root) {
        director->mainLoop(1.0f / 60.0f);
        return 0;
    }
    scene->addChild(root.get());
    // The same tree is laid out again at each height, ending with zero, so the pass also meets an
    // empty area.
    for (float height : {960.0f, 1138.0f, 0.0f}) {
        root->setContentSize({640.0f, height});
        engine::LayoutReader::doLayout(root.get());
    }
    if (engine::Timeline* timeline = layout.timeline.get()) {
        root->runAction(timeline);
        // Jumping back from inside the last-frame callback tests re-entry. The raw pointer is good
        // because `layout` holds the timeline until this function returns.
        timeline->setLastFrameCallFunc([timeline] { timeline->gotoFrameAndPlay(0, true); });
        // The input's length varies the path: 100 bytes pause at frame 100 % 97 = 3, then play
        // with true.
        timeline->gotoFrameAndPause(int(size % 97));
        timeline->gotoFrameAndPlay(0, size % 2 == 0);
        for (int frame = 0; frame < 4; ++frame)
            director->mainLoop(1.0f / 7.0f);
        // The input decides whether an animation of this name exists.
        timeline->play("intro", false);
        director->mainLoop(1.0f / 60.0f);
    }
    root->removeFromParent();
    director->mainLoop(1.0f / 60.0f);
    return 0;
}
