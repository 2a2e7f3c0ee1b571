#pragma once
// The settings menu: returns when the user starts a pass, with the settings cleaned and saved.
#include "menu/settings/run_rec.h"

void RunMenu(RunRec& Run);
