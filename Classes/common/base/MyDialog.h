#pragma once

#include "Classes/common/base/StudioLayer.h"

#include <functional>
#include <string>

// The modal question: animates in, waits for a button or the back key, animates out, removes itself
// and then reports the answer once: 0 for yes or ok, 1 for no, close or the back key.
class MyDialog : public StudioLayer {
public:
    static const std::string oneBtnPath;
    static const std::string twoBtnPath;
    static const std::string yesName;
    static const std::string noName;
    static const std::string okName;
    static const std::string closeName;
    static const std::string lableName;
    static const std::string bgName;

    static constexpr int kZOrder = 600;
    // Sent with the dialog as its user data once it has come in and can be answered.
    static constexpr const char* kAnswerableEvent = "MyDialog::answerable";

    // Shown once added to a scene; the caller sets `callback` first. Null (logged) when the layout is
    // missing or lacks its "in" and "out" animations or every answer button: the caller then takes
    // the question as answered no.
    [[nodiscard]] static MyDialog* create(const std::string& content, const std::string& path);
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void clickBtn(engine::ui::Widget* widget) override;
    // Consumes every back press while the dialog is open.
    virtual bool onBack();

    void show();
    void dismiss();
    void actionEnd();

    std::function<void(MyDialog*, int)> callback;
    int result = -1;
    std::string content;
    engine::ui::Widget* bgWidget = nullptr;

private:
    bool canBeAnswered() const;
};
