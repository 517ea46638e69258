#pragma once
// "Courbes publiées…": picks a published part-load curve and the control it goes into.
#include <QDialog>
#include <optional>
#include <vector>

#include "core/drive_model.h"
#include "core/numbers.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace wattora {

class TPUBCURVES : public QDialog {
  Q_OBJECT

 public:
  // `targets`: the curves the calling page shows (the damper, inlet vanes and valve, or the
  // two custom controls).
  TPUBCURVES(const std::vector<Curve>& targets, const Separators& separators,
             QWidget* parent = nullptr);

  QListWidget* CurveList;
  QComboBox* Target;
  QLabel* Source;
  QLabel* Values;
  QPushButton* OkButton;
  QPushButton* CancelButton;

  const PublishedCurve* Chosen() const;
  Curve ChosenTarget() const;

 private:
  void ShowCurve();

  std::vector<Curve> targets_;
  const Separators& separators_;
};

}  // namespace wattora
