#pragma once

#include <string>

// The pictures of the decorated drink that both the decorating and the eating screen show.
class DrinkPictures {
public:
    // "png/6/cup_garland%d.png": the garland chosen in step 5 on the coffee.
    static std::string garland(int garlandIndex);
    // "png/6/cup/cup%d.png": the front of the cup chosen on the decorating screen.
    static std::string cupFront(int cupIndex);
    // "png/6/extras/extras%d.png": the extra chosen beside the cup.
    static std::string extra(int extrasIndex);
};
