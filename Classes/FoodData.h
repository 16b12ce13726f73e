#pragma once

// The player's choices during a making run, read by the later screens to draw the same drink again.
// Process-wide and never saved: a new start of the app begins with the initial values.
class FoodData {
public:
    static int getGlitterIndex() { return _glitterIndex; }
    static void setGlitterIndex(int index) { _glitterIndex = index; }
    static int getGarlandIndex() { return _garlandIndex; }
    static void setGarlandIndex(int index) { _garlandIndex = index; }
    // -1: no cup chosen.
    static int getCupIndex() { return _cupIndex; }
    static void setCupIndex(int index) { _cupIndex = index; }
    // -1: no extra chosen.
    static int getExtrasIndex() { return _extrasIndex; }
    static void setExtrasIndex(int index) { _extrasIndex = index; }
    static int getStep() { return _step; }
    static void setStep(int step) { _step = step; }

    static int _glitterIndex;
    static int _garlandIndex;
    static int _cupIndex;
    static int _extrasIndex;
    static int _step;
};
