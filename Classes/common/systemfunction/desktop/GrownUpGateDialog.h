#pragma once

#include "MyDialog.h"

#include <string>
#include <vector>

// The grown-up question before anything leaves the game: three numbers written in words, to be
// tapped in order on the digit keys "btn_key_1" ... "btn_key_9". A child who cannot read them yet
// does not hit them by chance (one in 729). Reports 0 once the three are right; 1 after a wrong key,
// the close button or the back key. For scripts, the keys to tap carry empty nodes "gate_answer_1"
// ... "gate_answer_3" at their centres, in order (a child sees nothing of them).
class GrownUpGateDialog : public MyDialog {
public:
    static const std::string path;
    static const std::string keyPrefix;
    static const std::string answerMarkPrefix;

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
