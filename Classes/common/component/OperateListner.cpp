#include "OperateListner.h"

OperateListner* OperateListner::create(const std::string& key, CallBack callBack)
{
    OperateListner* listener = engine::createAutoreleased<OperateListner>();
    listener->setKey(key);
    listener->setCallBack(std::move(callBack));
    return listener;
}
