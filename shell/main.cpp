#include "shell/Desktop.h"
#include "shell/Rida.h"

int main(int argc, char** argv) {
    return shell::runOnDesktop(argc, argv, shell::ridaEnvironment());
}
