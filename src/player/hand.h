#pragma once
// What the neighbours ask of the player's hand: which weapon slot it holds, and taking a held item (the
// sausage, the fish) for good once it has been eaten.
namespace qh {

class PlayerWeapons;

// The scene's weapon inventory, as the game controller knows it; null when the scene has none (or no
// controller).
PlayerWeapons* PlayerHand();

// The item in hand is used up: it leaves the inventory as a drop does, and the thrown copy, if the drop made
// one, is destroyed straight away so nothing lands on the floor.
void UseUpItemInHand(PlayerWeapons& weapons);

}  // namespace qh
