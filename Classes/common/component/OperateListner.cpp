/*
 * Creates a listener record and fills in its key and callback through the configuring function.
 */
#include "Classes/common/component/OperateListner.h"

OperateListner* OperateListner::create(const std::string& key, CallBack callBack)
{
    return engine::createConfigured<OperateListner>([&](OperateListner& listener) {
        listener.setKey(key);
        listener.setCallBack(std::move(callBack));
    });
}
