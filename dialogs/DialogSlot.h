// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>
#include <type_traits>

class QCloseEvent;

namespace dialogs {

// A dialog of this program. Its own buttons only hide it, so it keeps its state for the next
// opening; the window's close box runs the dialog's closeBox step and ends it.
class KeptDialog : public QDialog {
  Q_OBJECT
 public:
  using QDialog::QDialog;

 signals:
  // The user closed the window: the dialog is to be destroyed.
  void closedByCloseBox();

 protected:
  // What the dialog does when the user closes its window; most dialogs do nothing.
  virtual void closeBox() {}
  void closeEvent(QCloseEvent* event) override;
  // None of the dialogs has a cancel button that answers Esc, and Esc must not close them
  // behind their own steps' back.
  void reject() override {}
};

// Runs `prime`, then shows `dialog` modal, kept above `opener`'s window, and returns once it is
// hidden or closed. The viewer's notifications keep arriving meanwhile: the run is an event
// loop. A dialog that is already open is left alone and `prime` is not run: its opener can
// still be pressed while it is up (by an assistive technology, or a shortcut), and that press
// is to change nothing.
void runModal(QDialog& dialog, QWidget* opener, const std::function<void()>& prime = {});

// Holds one dialog for its openers: created on first use, kept while only hidden, destroyed by its
// close box and created anew on the next use.
template <class Dialog>
class DialogSlot {
  static_assert(std::is_base_of_v<KeptDialog, Dialog>);

 public:
  using Create = std::function<Dialog*()>;
  explicit DialogSlot(Create create) : create_(std::move(create)) {}
  ~DialogSlot() { delete dialog_.data(); }
  DialogSlot(const DialogSlot&) = delete;
  DialogSlot& operator=(const DialogSlot&) = delete;

  bool exists() const { return !dialog_.isNull(); }

  // The dialog, created first when it does not exist.
  Dialog& get() {
    if (!dialog_) {
      dialog_ = create_();
      QObject::connect(dialog_, &KeptDialog::closedByCloseBox, dialog_, [this] {
        // Still inside its close event: the dialog goes once that is over.
        dialog_->deleteLater();
        dialog_.clear();
      });
    }
    return *dialog_;
  }

  // The opener's step `prime` readies the dialog before it is shown; see runModal.
  void showModal(QWidget* opener, const std::function<void(Dialog&)>& prime = {}) {
    Dialog& dialog = get();
    runModal(dialog, opener, [&] {
      if (prime) prime(dialog);
    });
  }

 private:
  Create create_;
  QPointer<Dialog> dialog_;
};

}  // namespace dialogs
