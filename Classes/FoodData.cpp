/*
 * Defines the storage and starting values of the run's choices, then hands each one to an
 * engine::RuntimeState object that lives as long as the program.
 */
#include "Classes/FoodData.h"

#include "engine/runtime/RuntimeState.h"

int FoodData::_glitterIndex = 1;
int FoodData::_garlandIndex = 1;
int FoodData::_cupIndex = -1;
int FoodData::_extrasIndex = -1;
int FoodData::_step = 1;

namespace {

const engine::RuntimeState glitterState(FoodData::_glitterIndex);
const engine::RuntimeState garlandState(FoodData::_garlandIndex);
const engine::RuntimeState cupState(FoodData::_cupIndex);
const engine::RuntimeState extrasState(FoodData::_extrasIndex);
const engine::RuntimeState stepState(FoodData::_step);

} // namespace
