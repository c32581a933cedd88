/*
 * Gives the papers in the scene their picture numbers and shows one picture at a time in a shared
 * viewer. On creation the viewer takes the stored deal, or makes and stores a new one, then writes
 * the numbers into the paper objects and the code into both the text and the keypad. Using a paper
 * passes its number and collider to the viewer, which switches the collider off until the viewer
 * is closed.
 */
#include "items/paper.h"

#include <algorithm>
#include <string>

#include "items/code_panel.h"
#include "items/optional_refs.h"
#include "items/paper_deal.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/physics/colliders.h"
#include "platform/services/analytics.h"
#include "progress/game_controller.h"

namespace qh {

void Paper::Awake() {
  source = GetComponent<AudioSource>();
  Deal();
}

void Paper::Deal() {
  std::vector<PaperObj*> objects = engine().FindObjectsOfType<PaperObj>();
  const int pictures = static_cast<int>(papers.size());
  int dealt = static_cast<int>(objects.size());
  if (dealt > pictures) {
    ReportProblem(*this, std::to_string(dealt) + " papers lie in the scene for " + std::to_string(pictures) +
                             " pictures in papers; the last " + std::to_string(dealt - pictures) +
                             " keep the id the scene gave them");
    // Caps the count so that each dealt paper has a picture: 7 papers for 5 pictures deal ids to
    // objects 0 to 4 only.
    dealt = pictures;
  }
  std::string why;
  // An empty `why` means nothing was stored yet, which is normal on a first run and goes
  // unreported.
  std::optional<PaperDeal> deal = ReadStoredDeal(engine().settings(), dealt, pictures, why);
  if (!deal) {
    // A stored deal that cannot be shown would hide the code for good: deal again and store over it.
    if (!why.empty())
      ReportProblem(*this, "the stored deal is unusable (" + why + "); the papers are dealt afresh");
    deal = MakeDeal(engine().random(), dealt, pictures);
    IDs = deal->ids;
    StoreDeal(engine().settings(), *deal);
  }
  // The i-th id goes to the i-th object found, so a stored deal lands on the same papers only
  // while the search returns them in the same order.
  for (int i = 0; i < dealt; ++i)
    objects[static_cast<size_t>(i)]->id = deal->ids[static_cast<size_t>(i)];
  ShowCode(deal->code);
}

void Paper::ShowCode(const std::string& code) {
  if (Text* t = paperText.get()) t->text = code;
  if (CodePanel* panel = SceneControllerPart(*this, &GameController::codePanel, "codePanel",
                                             "no keypad takes the papers' code"))
    panel->code = code;
}

void Paper::PaperOpen(int id, Ref<Collider> col) {
  PlayOnce(source, rustle);
  if (Text* text = paperText.get()) text->gameObject().SetActive(id == 0);
  if (id < 0 || id >= static_cast<int>(papers.size()))
    ReportProblem(*this, "paper " + std::to_string(id) + " has no picture in papers; none is shown");
  // Going through the whole list also hides the picture shown before; an id out of range hides
  // them all.
  for (size_t i = 0; i < papers.size(); ++i)
    Show(papers[i], static_cast<int>(i) == id);
  if (GameObject* panel = Need(*this, paperPanel, "paperPanel")) panel->SetActive(true);
  // Kept because PaperClose gets no argument and has to know which collider to switch back on.
  curCol = col;
  if (Collider* c = curCol.get()) c->SetEnabled(false);
}

void Paper::PaperClose() {
  PlayOnce(source, rustle);
  ShowAll(papers, false);
  Show(paperPanel, false);
  if (Text* text = paperText.get()) text->gameObject().SetActive(false);
  if (Collider* c = curCol.get()) c->SetEnabled(true);
}

void Paper::Describe(TypeBuilder<Paper>& t) {
  // Right after the game controller has found the code panel, and before any other creation call draws on
  // the random generator: a seeded game deals the same code whatever else the building holds.
  t.ExecutionOrder(-900);
  QH_FIELDS(t, rustle, paperPanel, papers, paperText, IDs, source, curCol)
      .Operation("PaperOpen", &Paper::PaperOpen)
      .Operation("PaperClose", &Paper::PaperClose);
}

void PaperObj::Awake() {
  col = GetComponent<BoxCollider>();
}

void PaperObj::OpenPaper() {
  // Reopening the same paper sends no second event, but still goes on to the viewer.
  if (!read) {
    read = true;
    engine().analytics().Send("Open Paper");
  }
  if (Paper* viewer = SceneControllerPart(*this, &GameController::paper, "paper", "the paper stays shut"))
    viewer->PaperOpen(id, Ref<Collider>(col.get()));
}

void PaperObj::Describe(TypeBuilder<PaperObj>& t) {
  QH_FIELDS(t, id, read, col).Operation("OpenPaper", &PaperObj::OpenPaper);
}

}  // namespace qh
