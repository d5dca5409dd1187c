// Orinvale: program entry.
#include "app/shell/shell.h"

int main(int argc, char** argv) { return ui::runApplication(argc, argv); }
