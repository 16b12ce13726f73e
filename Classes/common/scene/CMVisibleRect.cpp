#include "Classes/common/scene/CMVisibleRect.h"

#include "engine/director/Director.h"
#include "engine/director/View.h"

engine::Size CMVisibleRect::designSize;
engine::Size CMVisibleRect::realDesignSize;
float CMVisibleRect::realDesignScale = 1.0f;
engine::Vec2 CMVisibleRect::designOffset;

void CMVisibleRect::setupVisibleRect(float designWidth, float designHeight)
{
    designSize = engine::Size(designWidth, designHeight);
    engine::View* view = engine::Director::getInstance()->getView();
    const engine::Size frame = view->getFrameSize();
    // The axis that fits the frame first keeps the design value exactly; the other grows to the
    // frame's aspect. Worked out in double: a single-precision scale makes 1536 x 2048 give
    // 719.99994 x 959.99994 instead of 720 x 960.
    const double width = designWidth;
    const double height = designHeight;
    if (double(frame.width) * height <= double(frame.height) * width) {
        realDesignScale = float(width / frame.width);
        realDesignSize = engine::Size(designWidth, float(width * frame.height / frame.width));
    } else {
        realDesignScale = float(height / frame.height);
        realDesignSize = engine::Size(float(height * frame.width / frame.height), designHeight);
    }
    designOffset =
        engine::Vec2(realDesignSize.width - designSize.width, realDesignSize.height - designSize.height) * 0.5f;
    view->setDesignResolutionSize(realDesignSize.width, realDesignSize.height, engine::ResolutionPolicy::NoBorder);
}
