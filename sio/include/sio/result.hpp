#pragma once

#include <string>
#include <utility>
#include <variant>

namespace sio {

// Either a value or the reason a decoder rejected its input.
template <class T>
class Result {
  public:
    Result(T value) : state_(std::move(value)) {}
    static Result failure(std::string message) { return Result(Error{std::move(message)}); }

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const std::string& error() const { return std::get<1>(state_).message; }

  private:
    struct Error {
        std::string message;
    };
    explicit Result(Error e) : state_(std::move(e)) {}
    std::variant<T, Error> state_;
};

}  // namespace sio
