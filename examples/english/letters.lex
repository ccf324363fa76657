# The letters a stem may hold. Repeated with `morvane-fst star`, this gives the
# transducer of any lower-case word, which stands for the part of a stem that an
# ending leaves unchanged.
a
b
c
d
e
f
g
h
i
j
k
l
m
n
o
p
q
r
s
t
u
v
w
x
y
z
