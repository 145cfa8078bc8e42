// Throws what nothing catches, linked as the program is, for the test that
// the terminate handler still names the exception and its what().
#include <stdexcept>

int main() { throw std::runtime_error("nobody caught this"); }
