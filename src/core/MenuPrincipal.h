#pragma once
// The main form's menus and button panels, kept as data and built into widgets. Every item and button
// carries the name of the command it runs (property "comando"); running it is the caller's business.
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QAction;
class QFrame;
class QMenuBar;
class QObject;
class QWidget;

namespace core {

using ExecutaComando = std::function<void(const QString& comando)>;

// The menus: "Completo", "Lirna", "CupomQuilta", "CupomQuilta1", "MainMenu1".
QStringList NomesDosMenus();
// The panels: "Panel5", "PSimples", "PanelQuilta", "PanelQuilta1", "Panel4", "PanelQuilta2".
QStringList NomesDosPaineis();

// Builds the named menu (empty bar for an unknown name). An item's action is named after its command
// without "Click" ("MapaResumo1"); a group with a command runs it when its sub-menu opens.
QMenuBar* ConstroiMenu(const QString& nome, QWidget* parent, const ExecutaComando& executa);
// Builds the named panel of buttons, named after their commands without "Click".
QFrame* ConstroiPainel(const QString& nome, QWidget* parent, const ExecutaComando& executa);

// The command of an item or button; empty for a group or an item without one.
QString ComandoDe(const QObject* item);
// Every command the menus and panels run, each once.
QStringList ComandosDosMenus();

// The item reached through captions, e.g. {"&Movimentação", "Mapa Resumo"}; nullptr when absent.
QAction* ItemDoMenu(const QMenuBar* menu, const QStringList& caminho);
// The button of a panel by its caption; nullptr when absent.
QAbstractButton* BotaoDoPainel(const QWidget* painel, const QString& caption);

// Enables each item and button under root whose command can run now, disables the rest.
void HabilitaComandos(QWidget* root, const std::function<bool(const QString&)>& disponivel);

} // namespace core
