#pragma once

// How many fields an aggregate has, told by how many values it can be brace-initialised
// from: unlike its size, the count changes with every field added, padding or not.

#include <cstddef>

namespace velmira {

namespace field_count_detail {

// Converts to the type of whichever field it initialises.
struct AnyField {
  template <typename T>
  constexpr operator T() const;  // never called: only asked whether it would compile
};

template <typename T, typename... Fields>
consteval std::size_t Count() {
  if constexpr (requires { T{Fields{}..., AnyField{}}; })
    return Count<T, Fields..., AnyField>();
  else
    return sizeof...(Fields);
}

}  // namespace field_count_detail

// An aggregate's fields, counting a base class as one.
template <typename Aggregate>
consteval std::size_t FieldCount() {
  return field_count_detail::Count<Aggregate>();
}

}  // namespace velmira
