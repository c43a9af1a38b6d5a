// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzzing {

// The fuzzer's bytes as the text a user or a file could give: UTF-8, with every byte that is
// not valid UTF-8 taken as a replacement character.
inline QString textOf(const uint8_t* data, size_t size) {
  return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

}  // namespace fuzzing
