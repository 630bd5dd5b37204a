// Entry point of the client.
#include "app/application.hpp"

int main() { return runApplication(); }
