#!/usr/bin/python3
"""Reads every exported WSDL with a standard WSDL reader (zeep) and validates the envelopes the
library wrote against the schema of their interface's WSDL.

    wsdl_check.py DIR

DIR holds INTERFACE.wsdl files and envelopes/INTERFACE/*.xml. Prints one line per interface,
"INTERFACE services=N ports=N operations=N envelopes=N", and every problem found; exits 1 when
there is one."""

import copy
import os
import sys
import tempfile

from lxml import etree
from zeep import Client
from zeep.transports import Transport

WSDL = "http://schemas.xmlsoap.org/wsdl/"
XSD = "http://www.w3.org/2001/XMLSchema"
ENV = "http://schemas.xmlsoap.org/soap/envelope/"
ENC = "http://schemas.xmlsoap.org/soap/encoding/"
CHECK = "urn:livros:verificacao"

# RPC/encoded WSDLs import the SOAP-encoding namespace, which readers fetch from the network:
# this is the part of it that the WSDLs use.
ENCODING_SCHEMA = f"""<xs:schema xmlns:xs="{XSD}" xmlns:tns="{ENC}" targetNamespace="{ENC}">
  <xs:attribute name="arrayType" type="xs:string"/>
  <xs:attribute name="offset" type="xs:string"/>
  <xs:complexType name="Array">
    <xs:sequence>
      <xs:any namespace="##any" minOccurs="0" maxOccurs="unbounded" processContents="lax"/>
    </xs:sequence>
    <xs:attribute ref="tns:arrayType"/>
    <xs:attribute ref="tns:offset"/>
    <xs:anyAttribute namespace="##other" processContents="lax"/>
  </xs:complexType>
</xs:schema>
""".encode()

# A root for the parts of RPC messages: any type, chosen by the part's xsi:type.
PART_SCHEMA = f"""<xs:schema xmlns:xs="{XSD}" targetNamespace="{CHECK}">
  <xs:element name="Part" type="xs:anyType" nillable="true"/>
</xs:schema>
"""


class LocalTransport(Transport):
    """Serves the SOAP-encoding schema and refuses every other network access."""

    def load(self, url):
        if url.rstrip("/") == ENC.rstrip("/"):
            return ENCODING_SCHEMA
        if url.startswith(("http://", "https://")):
            raise IOError(f"acesso à rede recusado: {url}")
        return super().load(url)


def read_with_zeep(path):
    client = Client(wsdl=path, transport=LocalTransport())
    services = ports = 0
    operations = set()
    for service in client.wsdl.services.values():
        services += 1
        for port in service.ports.values():
            if not port.binding_options.get("address"):
                raise ValueError(f"porta {port.name} sem endereço")
            ports += 1
            operations.update(port.binding._operations.keys())
    return services, ports, operations


def port_type_operations(tree):
    return {op.get("name") for op in tree.iterfind(f"{{{WSDL}}}portType/{{{WSDL}}}operation")}


def schema_of(tree, directory):
    """The WSDL's schemas as one XMLSchema (each written to a file, imports located)."""
    root = tree.getroot()
    schemas = root.findall(f"{{{WSDL}}}types/{{{XSD}}}schema")
    files = {ENC: os.path.join(directory, "encoding.xsd")}
    with open(files[ENC], "wb") as f:
        f.write(ENCODING_SCHEMA)
    for i, schema in enumerate(schemas):
        files[schema.get("targetNamespace")] = os.path.join(directory, f"s{i}.xsd")
    for schema in schemas:
        own = etree.Element(schema.tag, nsmap={**root.nsmap, **schema.nsmap})
        for name, value in schema.attrib.items():
            own.set(name, value)
        for child in schema:
            own.append(copy.deepcopy(child))
        # An embedded schema is the XML Schema namespace's own "schema" element, which needs the
        # schema for schemas: it is taken as it comes.
        for reference in own.iterfind(f".//{{{XSD}}}element[@ref]"):
            if etree.QName(reference.nsmap.get(reference.get("ref").partition(":")[0]) or "",
                           reference.get("ref").partition(":")[2]).namespace == XSD:
                reference.getparent().replace(reference, etree.Element(
                    f"{{{XSD}}}any", namespace=XSD, processContents="skip"))
        for imported in own.iterfind(f"{{{XSD}}}import"):
            location = files.get(imported.get("namespace"))
            if location:
                imported.set("schemaLocation", location)
        etree.ElementTree(own).write(files[schema.get("targetNamespace")])
    main = etree.fromstring(PART_SCHEMA)
    for i, (ns, location) in enumerate(files.items()):
        imported = etree.Element(f"{{{XSD}}}import", namespace=ns, schemaLocation=location)
        main.insert(i, imported)
    main_path = os.path.join(directory, "main.xsd")
    etree.ElementTree(main).write(main_path)
    return etree.XMLSchema(etree.parse(main_path))


def rooted(element, envelope, tag=None):
    """A document of its own for an element of an envelope, with the envelope's prefixes."""
    root = etree.Element(tag or element.tag, nsmap={**envelope.nsmap, **element.nsmap})
    for name, value in element.attrib.items():
        root.set(name, value)
    root.text = element.text
    for child in element:
        root.append(copy.deepcopy(child))
    return etree.ElementTree(root)


def validate_envelope(schema, path, rpc):
    envelope = etree.parse(path).getroot()
    problems = []
    roots = []
    for header in envelope.iterfind(f"{{{ENV}}}Header/*"):
        roots.append(rooted(header, envelope, f"{{{CHECK}}}Part" if rpc else None))
    for body in envelope.iterfind(f"{{{ENV}}}Body/*"):
        if rpc:
            roots.extend(rooted(part, envelope, f"{{{CHECK}}}Part") for part in body)
        else:
            roots.append(rooted(body, envelope))
    for document in roots:
        if not schema.validate(document):
            for error in schema.error_log:
                problems.append(f"{os.path.basename(path)}:{error.line}: {error.message}")
    return problems


def main(directory):
    problems = []
    for name in sorted(os.listdir(directory)):
        if not name.endswith(".wsdl"):
            continue
        interface = name[:-5]
        path = os.path.join(directory, name)
        tree = etree.parse(path)
        try:
            services, ports, operations = read_with_zeep(path)
        except Exception as error:  # the reader's own message says what it refused
            problems.append(f"{interface}: zeep: {type(error).__name__}: {error}")
            continue
        if operations != port_type_operations(tree):
            problems.append(f"{interface}: operações fora de um serviço e porta: "
                            f"{sorted(port_type_operations(tree) - operations)}")
        rpc = tree.find(f".//{{http://schemas.xmlsoap.org/wsdl/soap/}}binding").get("style") == "rpc"
        envelopes = os.path.join(directory, "envelopes", interface)
        count = 0
        with tempfile.TemporaryDirectory() as work:
            try:
                schema = schema_of(tree, work)
            except etree.XMLSchemaParseError as error:
                problems.append(f"{interface}: esquema: {error}")
                continue
            for envelope in sorted(os.listdir(envelopes)) if os.path.isdir(envelopes) else []:
                count += 1
                problems.extend(f"{interface}: {p}" for p in
                                validate_envelope(schema, os.path.join(envelopes, envelope), rpc))
        print(f"{interface} services={services} ports={ports} operations={len(operations)} "
              f"envelopes={count}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
