#pragma once
// What the registers of people and firms share: the address columns and fields, the fields' masks and the
// checks of state and tax numbers.
#include "Cadastro.h"

namespace bde {
class Table;
}

namespace masterdata {

// The lists one after another.
template <class T> std::vector<T> Junta(std::initializer_list<std::vector<T>> partes) {
    std::vector<T> tudo;
    for (const std::vector<T>& p : partes)
        tudo.insert(tudo.end(), p.begin(), p.end());
    return tudo;
}

// The list columns and the data fields of an address: street, district, city, state and CEP.
std::vector<vcl::GridColumn> ColunasDeEndereco(int larguraBairro);
std::vector<CampoCadastro> CamposDeEndereco(int larguraBairro, const QString& rotuloCep);

// The masks of state, CEP, CNPJ and CPF, wherever the table has the field.
void MascarasDePessoa(bde::Table& t);
// State and CNPJ checked on leaving their fields, and the CPF too when asked.
void ConfereDocumentos(TCadastro& tela, bool cpf);

} // namespace masterdata
