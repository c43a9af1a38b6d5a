// SPDX-License-Identifier: BSD-3-Clause
#include "FileChoice.h"
#include "dialogs/view/ViewDialogs.h"
#include "frmMainMenu.h"

#include <iterator>

// The Export menu: its items, each with the file choice and the commands behind it.

namespace mainwindow {

namespace {

using Purpose = platform::FileDialogRequest::Purpose;

// One item of the Export menu: its caption, the file choice that its click opens, and whether
// the picture's size is asked once the file is chosen.
struct ExportItem {
  const char* caption;
  FileChoice choice;
  bool asksPictureSize = false;
};

const QString kGraphicsTitle = QStringLiteral("Select Graphics Output File");

FileChoice exportImageChoice(const char* filter, QStringList prefixes) {
  return {{kGraphicsTitle, QString::fromLatin1(filter), 1, Purpose::Write}, std::move(prefixes)};
}

// The script item chosen preselects its own entry; the entry in force decides the format.
FileChoice exportScriptChoice(int index) {
  return {{kGraphicsTitle,
           QStringLiteral("Vormak Script|*.vmk;*.spt;*.txt|MolScript Script|*.spt;*.txt"),
           index + 1, Purpose::Write},
          {"[write script ", "[write molscript "}};
}

// The image items, mnuExportImage_<index>, above the separator.
const ExportItem kExportImage[] = {
    {"Raster PostScript",
     exportImageChoice("Colour PostScript|*.PS;*.EPS|Mono PostScript|*.PS;*.EPS",
                       {"[write ps ", "[write monops "})},
    {"Vector PostScript",
     exportImageChoice("Vector PostScript|*.PS;*.EPS|Cartoon PostScript|*.PS;*.EPS",
                       {"[set vectps on][write vectps ", "[set vectps off][write vectps "})},
    {"CompuServe GIF", exportImageChoice("CompuServe GIF|*.GIF", {"[write gif "})},
    {"Portable PixMap (PPM)", exportImageChoice("Raw Portable Pixmap|*.PPM", {"[write ppm "})},
    {"SUN Rasterfile",
     exportImageChoice("RLE Sun Rasterfile|*.RAS;*.IM8|Sun Rasterfile|*.RAS;*.IM8",
                       {"[write sunrle ", "[write sun "})},
    {"Microsoft BMP", exportImageChoice("Microsoft Bitmap|*.BMP", {"[write bmp "})},
    {"Portable Network Graphics (PNG)", exportImageChoice("PNG Image|*.PNG", {"[write png "}),
     true},
};

// The script items, mnuExportScript_<index>, below it.
const ExportItem kExportScript[] = {
    {"Vormak Script", exportScriptChoice(0)},
    {"MolScript Script", exportScriptChoice(1)},
};

}  // namespace

void frmMainMenu::addExportItems(QMenu* menu) {
  for (int index = 0; index < int(std::size(kExportImage)); ++index)
    addArrayItem(menu, "mnuExportImage", index, QString::fromLatin1(kExportImage[index].caption),
                 &frmMainMenu::mnuExportImage_Click);
  addSeparator(menu, "mnuNullX0");
  for (int index = 0; index < int(std::size(kExportScript)); ++index)
    addArrayItem(menu, "mnuExportScript", index, QString::fromLatin1(kExportScript[index].caption),
                 &frmMainMenu::mnuExportScript_Click);
}

void frmMainMenu::mnuExportImage_Click(int index) {
  const ExportItem& item = kExportImage[index];
  if (!item.asksPictureSize) {
    sendChosenFile(item.choice);
    return;
  }
  sendChosenFile(item.choice, [this] { return view::askPictureSize(*viewDialogs_, this); });
}
void frmMainMenu::mnuExportScript_Click(int index) { sendChosenFile(kExportScript[index].choice); }

}  // namespace mainwindow
