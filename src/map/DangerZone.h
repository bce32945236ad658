// A holder's role in a castle danger zone.
#pragma once

namespace rv {

enum class DangerZone { unknown = 0, sprite = 1, collider = 2, obstacle = 3 };

}  // namespace rv
