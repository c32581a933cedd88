#pragma once
// The level check's rules for what the player sees of what he touches: a solid box that nothing draws is an
// invisible wall (or a floor that shows as the night sky), and a box drawn at another size than its collider
// shows the wall somewhere it is not (a renderer left at its default 1 m cube).
namespace qh {

class LevelCheck;

void CheckSolidBoxesDrawn(LevelCheck& check);

}  // namespace qh
