/*
 * Hands the arguments to runProgram and exits with its result.
 */
#include "ui/startup.h"

int main(int argc, char** argv) { return srednee::ui::runProgram(argc, argv); }
