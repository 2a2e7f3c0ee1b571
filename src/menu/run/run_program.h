#pragma once
// The program's main sequence: start-up, menu, one pass, shut-down.

[[noreturn]] void RunProgram();
