# Verbs that double their final consonant before -ed and -ing (stop,
# stopped, stopping).
admit
beg
chat
commit
control
drop
grab
hop
hug
jog
nod
occur
plan
prefer
regret
rob
rub
shop
skip
slip
step
stop
tap
trim
