/*
 * Turns taps on digit keys into a single result. The answer is filled in while the dialog is being
 * configured, because init reads it to place the marks; after that each digit tap is compared with
 * the next expected one, and other widgets go to the base dialog.
 */
#include "Classes/common/systemfunction/GrownUpGateDialog.h"

#include "engine/ui/Widget.h"

const std::string GrownUpGateDialog::path = "popLayer/pop_gate.csb";
const std::string GrownUpGateDialog::keyPrefix = "btn_key_";
const std::string GrownUpGateDialog::answerMarkPrefix = "gate_answer_";

namespace {

// Read only in init, so a change does not touch a dialog that is already open.
bool answerMarksShown = false;

const char* const kDigitWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// The digit of a key's name, or 0 for any other widget.
int digitOf(const std::string& name)
{
    // Exactly one character may follow the prefix: "btn_key_7" gives 7, while "btn_key_12" fails
    // on its length and "btn_key_0" falls through to 0.
    if (name.size() != GrownUpGateDialog::keyPrefix.size() + 1 || !name.starts_with(GrownUpGateDialog::keyPrefix))
        return 0;
    const char digit = name.back();
    return digit >= '1' && digit <= '9' ? digit - '0' : 0;
}

} // namespace

void GrownUpGateDialog::showAnswerMarks(bool shown)
{
    answerMarksShown = shown;
}

GrownUpGateDialog* GrownUpGateDialog::create(const std::vector<int>& answer)
{
    return engine::createConfigured<GrownUpGateDialog>([&](GrownUpGateDialog& dialog) {
        dialog._answer = answer;
        dialog.content = question(answer);
        dialog.filePath = path;
    });
}

std::string GrownUpGateDialog::question(const std::vector<int>& answer)
{
    std::string text = "For grown-ups: tap";
    for (size_t index = 0; index < answer.size(); ++index)
        text += std::string(index == 0 ? " " : ", ") + kDigitWords[answer[index] % 10];
    return text;
}

bool GrownUpGateDialog::init()
{
    if (!MyDialog::init())
        return false;
    // A repeated digit puts several marks on one key: for 4, 4, 7 the key 4 carries the first and
    // second.
    for (size_t index = 0; answerMarksShown && index < _answer.size(); ++index) {
        engine::Node* key = getNodeByName(keyPrefix + std::to_string(_answer[index]));
        engine::Node* mark = key ? engine::Node::create() : nullptr;
        if (!mark)
            continue;
        mark->setName(answerMarkPrefix + std::to_string(index + 1));
        mark->setPosition({key->getContentSize().width / 2, key->getContentSize().height / 2});
        key->addChild(mark);
    }
    return true;
}

void GrownUpGateDialog::clickBtn(engine::ui::Widget* widget)
{
    const int digit = digitOf(widget->getName());
    if (digit == 0) {
        MyDialog::clickBtn(widget);
        return;
    }
    // With the answer 7, 2, 9, the taps 7 and 2 raise _entered to 1 and 2 and return; 9 raises it
    // to 3 and falls through with result 0. A 5 after the 7 leaves it at 1 and gives result 1. The
    // first test keeps the index inside the answer.
    if (_entered < _answer.size() && digit == _answer[_entered] && ++_entered < _answer.size())
        return;
    // All three right, or a wrong key: either way the question is over.
    result = _entered == _answer.size() ? 0 : 1;
    setIsChange(true);
    dismiss();
}
