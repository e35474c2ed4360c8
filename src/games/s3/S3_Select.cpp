// Choosing a chocolate, decorating it and placing the three: the phases "select", "deco" and
// "place" of S3_Sub.
#include "games/s3/S3_Sub.h"

void S3_Sub::updateSelect() {}
bool S3_Sub::releaseSelect(const std::string& /*id*/) { return false; }

void S3_Sub::gotoDeco(int /*n*/) {}
void S3_Sub::updateDeco() {}
bool S3_Sub::releaseDeco(const std::string& /*id*/) { return false; }
void S3_Sub::finishDeco() {}
void S3_Sub::startPaint() {}
void S3_Sub::finishPaint() {}
void S3_Sub::setPen(int /*k*/) {}
void S3_Sub::setPenSize(int /*k*/) {}
void S3_Sub::setPenMenuButton(int /*n*/) {}
void S3_Sub::switchPenMenuButton() {}
bool S3_Sub::isPenSizeMenu() const { return false; }
bool S3_Sub::searchTarget() { return false; }

void S3_Sub::gotoPlace() {}
void S3_Sub::updatePlace() {}
bool S3_Sub::releasePlace(const std::string& /*id*/) { return false; }
