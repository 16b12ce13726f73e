#include "CMVisibleRect.h"

#include "Director.h"
#include "View.h"

#include <algorithm>

engine::Size CMVisibleRect::designSize;
engine::Size CMVisibleRect::realDesignSize;
float CMVisibleRect::realDesignScale = 1.0f;
engine::Vec2 CMVisibleRect::designOffset;

void CMVisibleRect::setupVisibleRect(float designWidth, float designHeight)
{
    designSize = engine::Size(designWidth, designHeight);
    engine::View* view = engine::Director::getInstance()->getView();
    const engine::Size frame = view->getFrameSize();
    const float scale = std::min(frame.width / designWidth, frame.height / designHeight);
    realDesignScale = 1.0f / scale;
    realDesignSize = engine::Size(frame.width / scale, frame.height / scale);
    designOffset =
        engine::Vec2(realDesignSize.width - designSize.width, realDesignSize.height - designSize.height) * 0.5f;
    view->setDesignResolutionSize(realDesignSize.width, realDesignSize.height, engine::ResolutionPolicy::NoBorder);
}
