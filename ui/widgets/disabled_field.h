#pragma once
// A line edit that takes no text while it is disabled, from any source.
//
// Qt keeps input events away from a disabled widget, but QLineEdit::setText
// still works on it, and that is what a screen reader's text insertion ends
// in (AT-SPI's EditableText: InsertText, DeleteText, SetTextContents,
// PasteText, all through QAccessibleLineEdit, which asks neither the enabled
// nor the read-only state). While disabled the field's length limit is 0,
// so any text given to it comes out empty; it is restored when the field is
// enabled again, whether on its own or with its window.

class QLineEdit;

namespace srednee::ui {

void holdTextWhileDisabled(QLineEdit& field);

}  // namespace srednee::ui
