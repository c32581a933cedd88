#pragma once
// The papers lying around the building and the viewer that shows them. Exactly one paper carries the door
// code; which one, and the code itself, are dealt once per installation when the viewer is created (see
// paper_deal.h) and handed to the code panel.
#include <vector>

#include "items/usable_item.h"
#include "platform/core/describe.h"
#include "platform/ui/widgets.h"

namespace qh {

class AudioClip;
class AudioSource;
class BoxCollider;
class Collider;

class Paper : public Behaviour {
  QH_OBJECT(Paper, Behaviour)

 public:
  Ref<AudioClip> rustle;
  Ref<GameObject> paperPanel;
  std::vector<Ref<GameObject>> papers;  // one picture per paper number; 0 is the one with the code
  Ref<Text> paperText;                  // the code, written on picture 0
  std::vector<int> IDs;                 // the shuffled paper numbers of a fresh deal
  Ref<AudioSource> source;              // own, taken at creation
  Ref<Collider> curCol;                 // the open paper's collider, off while it is open

  void PaperOpen(int id, Ref<Collider> col);
  void PaperClose();

  static void Describe(TypeBuilder<Paper>& t);

 protected:
  void Awake() override;

 private:
  void Deal();
  void ShowCode(const std::string& code);
};

class PaperObj : public UsableItem {
  QH_OBJECT(PaperObj, UsableItem)

 public:
  int id = 0;         // the picture this paper shows, dealt by the viewer
  bool read = false;  // opened in this game
  Ref<BoxCollider> col;

  void Use() override { OpenPaper(); }
  void OpenPaper();

  static void Describe(TypeBuilder<PaperObj>& t);

 protected:
  void Awake() override;
};

}  // namespace qh
