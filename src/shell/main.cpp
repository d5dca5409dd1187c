// Orinvale: program entry.
#include "shell/shell.h"

int main(int argc, char** argv) { return ui::runApplication(argc, argv); }
