#include "driver/run_program.h"

int main() { RunProgram(); }
