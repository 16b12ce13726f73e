#include "Classes/FoodData.h"

int FoodData::_glitterIndex = 1;
int FoodData::_garlandIndex = 1;
int FoodData::_cupIndex = -1;
int FoodData::_extrasIndex = -1;
int FoodData::_step = 1;
