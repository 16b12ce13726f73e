/*
 * Lets a test run the director's main loop in fixed steps and counts them, standing in for a real
 * host.
 */
#pragma once

#include "engine/director/Director.h"
#include "engine/platform/common/Host.h"

#include <string>

// Steps the director like the headless host, up to a frame limit.
class FakeHost : public engine::Host {
public:
    int frameLimit = 1000000;
    int frames = 0;

    bool canStep() const override { return frames < frameLimit; }
    void step() override
    {
        // Counted before the loop runs, so code called during the first step already reads 1.
        ++frames;
        engine::Director::getInstance()->mainLoop(kFrameStep);
    }
    bool hasGameEnded() const override { return false; }
    bool captureFrame(const std::string&, std::string& error) override
    {
        error = "no capture here";
        return false;
    }
    void enterBackground() override {}
    void enterForeground() override {}
};
