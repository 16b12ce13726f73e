#pragma once

#include "Classes/common/component/DynAny.h"
#include "engine/base/Ref.h"

#include <functional>
#include <string>

class OperateListner;
class VeskComponent;

// One registration of a callback for one event name on a component.
class OperateListner : public engine::Ref {
public:
    using CallBack = std::function<void(VeskComponent*, OperateListner*)>;

    // Enabled, without data; under deferred release.
    [[nodiscard]] static OperateListner* create(const std::string& key, CallBack callBack);

    virtual const CallBack& getCallBack() const { return _callBack; }
    virtual void setCallBack(CallBack callBack) { _callBack = std::move(callBack); }
    virtual const std::string& getKey() const { return _key; }
    virtual void setKey(const std::string& key) { _key = key; }
    virtual bool getEnable() const { return _enable; }
    virtual void setEnable(bool enable) { _enable = enable; }
    virtual bool init() { return true; }

    // The value of the latest event dispatched to this record with data; events without data leave it.
    DynAny data;

private:
    CallBack _callBack;
    std::string _key;
    bool _enable = true;
};
