// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "scene/scene.h"

#include <QString>

namespace vorlix {

// A script of commands that brings a fresh viewer to the scene as it is now.
QString writeScript(const Scene& scene, const QString& path);

}  // namespace vorlix
