// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <functional>

namespace vorlix {

// The threads the viewer shares its work out on: the global thread pool's, one for each core
// unless it was set otherwise.
int workerCount();

// Runs work(0) to work(count - 1), each once, on the calling thread and helpers from the global
// thread pool, and returns when all are done. When work throws, on any thread, no further
// indices are handed out; the call still waits for every helper to finish what it runs, then
// throws the first exception again (the others are dropped). Not nested: work must not call
// parallelFor itself, as a helper waiting on helpers could hold up the pool it waits on.
void parallelFor(int count, const std::function<void(int)>& work);

}  // namespace vorlix
