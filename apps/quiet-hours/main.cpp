#include <iostream>

int main() {
  std::cout << "quiet-hours\n";
  return 0;
}
