#pragma once
// The short lists kept on the main form's open tables (payment types, product complements, customer
// concepts): rows numbered from the highest code plus one, a grid, one text and the record buttons.
#include "platform/vcl/Form.h"

#include "platform/vcl/DBGridModel.h"

#include <vector>

class QFormLayout;
class QPushButton;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TDBEdit;
class TDBNavigator;
class TDBRadioGroup;
class TPageControl;
class TwwDBGrid;
} // namespace vcl

namespace masterdata {

struct DescricaoLista {
    QString classe;
    QString titulo;
    QString tabela; // the main form's dataset
    std::vector<vcl::GridColumn> colunas;
    QString rotuloTexto;
    QString campoTexto;
    int larguraTexto = 30;
    QString dicaIncluir;
    QString dicaExclui;
    QString perguntaExclusao;
    bool modal = false;
};

class TListaCurta : public vcl::TForm {
    Q_OBJECT
public:
    TListaCurta(QWidget* owner, DescricaoLista descricao);
    ~TListaCurta() override;

    bde::Table* Tabela() const;

    vcl::TPageControl* AbaSuperior = nullptr;
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    QPushButton* Bbtn_incluir = nullptr;
    vcl::TDBEdit* DBEdit_codigo = nullptr;
    vcl::TDBEdit* DBEdit_texto = nullptr;
    vcl::TDBNavigator* navegador = nullptr;
    QPushButton* Bbtn_grava = nullptr;
    QPushButton* Bbtn_cancela = nullptr;
    QPushButton* Bbtn_exclui = nullptr;
    QPushButton* Bbtn_sair = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Bbtn_incluirClick();
    void Bbtn_gravaClick();
    void Bbtn_cancelaClick();
    void Bbtn_excluiClick();

protected:
    QWidget* Manutencao = nullptr;
    QFormLayout* m_campos = nullptr;
    bde::DataSource* wwsrc = nullptr;

private:
    void volta();
    void vaiPara(int pagina);
    DescricaoLista m_d;
    bool m_trocando = false;
};

} // namespace masterdata
