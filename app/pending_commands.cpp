// Handlers whose behaviour is not in the program yet. Each is reached through
// the command table and does nothing for now.

#include "main_window.h"

void MainWindow::PageSetup() {}
void MainWindow::PrintReport() {}
void MainWindow::MeasuringInfo() {}
void MainWindow::EditDescription() {}
void MainWindow::EditTimeAxis() {}
void MainWindow::EditPotentialAxis() {}
void MainWindow::ToggleSlopeAnalysis() {}
void MainWindow::CalibratePotential() {}
void MainWindow::EditGraphSettings() {}

void MainWindow::OnLeftButtonDown(QPoint, Qt::KeyboardModifiers) {}
void MainWindow::OnLeftButtonDoubleClick(QPoint, Qt::KeyboardModifiers) {}
void MainWindow::OnRightButtonDown(QPoint, Qt::KeyboardModifiers) {}
void MainWindow::OnRightButtonUp(QPoint, Qt::KeyboardModifiers) {}
void MainWindow::OnMouseMove(QPoint, Qt::MouseButtons, Qt::KeyboardModifiers) {}
