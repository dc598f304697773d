#pragma once

#include <initializer_list>

#include "platform/input.h"

namespace velmira::test {

// The held states with these numbers set.
inline InputStates Held(std::initializer_list<int> states) {
  InputStates held;
  for (int state : states) held.set(state);
  return held;
}

}  // namespace velmira::test
