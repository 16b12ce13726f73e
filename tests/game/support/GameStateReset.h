#pragma once

// Every game test starts from the process-wide state the program starts with, whatever ran before it
// and in whatever order: the screens' button table and back key, the choice record, the general
// button sound, the layout layers' missing-node listener, the back-key dispatcher's flag, the sound
// player (volumes, remembered music, pending effects) and the class registry (names a test
// registered at run time are dropped). The state is taken once before the first test; a test event
// listener puts it back at the start of each test, so TEST, GameTest and ComponentTest cases are all
// covered. A test that changes more process-wide state adds it here, not to its own TearDown.
void resetGameState();
