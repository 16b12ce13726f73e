#pragma once

#include "Classes/common/base/MyDialog.h"

#include <string>
#include <vector>

// The grown-up question before anything leaves the game: three numbers written in words, to be
// tapped in order on the digit keys "btn_key_1" ... "btn_key_9". A child who cannot read them yet
// does not hit them by chance (one in 729). Reports 0 once the three are right; 1 after a wrong key,
// the close button or the back key. While a test script plays (showAnswerMarks), the keys to tap carry
// empty nodes "gate_answer_1" ... "gate_answer_3" at their centres, in order; a player's game has none,
// so nothing but reading the question finds the keys.
class GrownUpGateDialog : public MyDialog {
public:
    static const std::string path;
    static const std::string keyPrefix;
    static const std::string answerMarkPrefix;

    // Off until a test script plays: the program that reads the script turns it on.
    static void showAnswerMarks(bool shown);

    // `answer`: three digits from 1 to 9.
    [[nodiscard]] static GrownUpGateDialog* create(const std::vector<int>& answer);
    // "For grown-ups: tap seven, two, nine".
    static std::string question(const std::vector<int>& answer);

    bool init() override;
    void clickBtn(engine::ui::Widget* widget) override;

private:
    std::vector<int> _answer;
    size_t _entered = 0;
};
