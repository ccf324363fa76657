# Verbs that end in a consonant and y, which becomes i before -es and -ed
# (cry, cries, cried, crying).
apply
bury
carry
copy
cry
deny
dry
hurry
marry
reply
study
try
worry
