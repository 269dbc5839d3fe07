/*
 * Shows a picture in a QLabel, stretched to the label's size without regard to its proportions;
 * the label also holds the picture, so hasPicture() asks it.
 */
#include "toolkit/PictureBox.h"

#include <QLabel>

#include "toolkit/qt/ControlImpl.h"
#include "toolkit/qt/Pixmaps.h"

namespace toolkit {

namespace {

QLabel* pictureLabel(const PictureBox& box) { return static_cast<QLabel*>(box.impl().widget); }

}  // namespace

PictureBox::PictureBox(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<Impl>(window, std::move(name), geometry, new QLabel(parentWidgetFor(window, parent)))) {
  pictureLabel(*this)->setScaledContents(true);
}

void PictureBox::setPicture(const Bytes& image) {
  const QPixmap pixmap = pixmapFrom(image);
  // Empty or undecodable bytes give a null pixmap, which takes the former picture away instead of
  // leaving it.
  if (pixmap.isNull())
    pictureLabel(*this)->clear();
  else
    pictureLabel(*this)->setPixmap(pixmap);
}

bool PictureBox::hasPicture() const { return !pictureLabel(*this)->pixmap().isNull(); }

}  // namespace toolkit
