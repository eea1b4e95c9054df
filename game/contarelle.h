// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "farewell/saluti.h"
#include "game/copertura.h"
#include "game/randomsource.h"
#include "options/settingvalue.h"
#include "toolkit/controlarray.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/menu.h"
#include "toolkit/panel.h"
#include "toolkit/shape.h"
#include "toolkit/timer.h"

// The main window: Tobbo, his thought cloud and the play area in which his
// thoughts, the candidate answers, fly.
class Contarelle {
 public:
  Contarelle();
  ~Contarelle();

  void show();
  tk::Form& form() { return form_; }

  // The chance behind every exercise; a test hands in a scripted one.
  void setRandomSource(std::unique_ptr<RandomSource> source);

  // Events.
  void Form_Load();
  void Form_Resize();
  void Tempo_Timer();
  void LblSI_Click();
  void LblNO_Click();
  void Numero_Click(std::int16_t index);
  void Info_Click();
  void Tobbo_Click(std::int16_t index);
  void mnuEsci_Click();
  void mnuOpzioni_Click();
  void Form_Unload(bool& cancel);
  void Form_KeyDown(int key, Qt::KeyboardModifiers shift);
  void Form_NotFound(const QString& typed);

  // Procedures.
  void Avvio();
  void Esatto();
  void Sbagliato();
  void VisOpzioni();

  // The game state, for reading.
  bool infoInCaduta() const { return InfoInCaduta; }
  bool risolto() const { return Risolto != 0; }
  const std::vector<double>& velX() const { return VelX; }
  const std::vector<double>& velY() const { return VelY; }
  // The thoughts from the bottom of the stacking up.
  const std::vector<std::int16_t>& stacking() const { return copertura_.stacking(); }

 private:
  tk::Form form_;

 public:
  // The controls, in the order of the design.
  tk::Timer Tempo;
  tk::Panel Area;
  tk::Label LblNO;
  tk::Label LblSI;
  tk::ControlArray<tk::Label, tk::LabelDesign> Numero;
  tk::Label Autore;
  tk::Label Scritta;
  tk::Label Info;
  tk::Label Operazione;
  tk::Label Domanda;
  tk::Ellipse Nuvolina3;
  tk::Ellipse Nuvolina2;
  tk::Ellipse Nuvolina1;
  tk::ControlArray<tk::Image, tk::ImageDesign> Tobbo;
  tk::Menu mnuFile;
  tk::MenuItem mnuOpzioni;
  tk::MenuItem mnuEsci;

  // The settings, which the options dialog reads and writes.
  SettingValue Nmax;
  SettingValue Vel;
  std::int16_t MaxTab = 0;

 private:
  void wireEvents();
  void orderFocus();
  void showInvitation();
  int thoughtCount() const;
  void showFarewell();

  bool InfoInCaduta = false;
  std::int16_t Risolto = 0;  // 0 false, -1 true
  std::vector<double> VelX;
  std::vector<double> VelY;
  Copertura copertura_;  // which thought lies over which

  std::unique_ptr<RandomSource> random_;
  std::unique_ptr<Saluti> saluti_;  // the farewell window, made when first shown
};
